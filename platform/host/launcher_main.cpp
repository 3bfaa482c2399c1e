// The host launcher: lends a program its hand-off area (being built).
int main() { return 1; }
