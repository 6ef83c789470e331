// The program that links one static library alone (every object of it, with --whole-archive)
// with only the libraries it declares; it is never run.
int main() { return 0; }
