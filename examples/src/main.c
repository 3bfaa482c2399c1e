/* An example source for the tag jump. */
int main_loop(void);
int main(void)
{
  return main_loop();
}
