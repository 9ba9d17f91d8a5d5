// Placeholder: the sample-data generator.
int main() { return 0; }
