// The yardstick of the start-up benchmark: a C++ program that does nothing but start
// and end, built with the same compiler and flags as centurion.
#include <iostream>

int main() {
  std::cout << "";
  return 0;
}
