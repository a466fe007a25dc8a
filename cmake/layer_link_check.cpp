// Linked with every object of one layer's library and with nothing above it: a function of a
// higher layer declared by hand, without its header, is then an undefined reference.
int main() { return 0; }
