/* Small helpers. */
int main_loop(void)
{
  return 0;
}
