#pragma once
// The demo database grown to many freight bills, to try the screens and time the exports with the
// amounts of data a carrier really has.
#include <string>

// Replaces the bills of company 1 in the demo database file at `path` with `count` copies of its
// demo bills, keyed 1..count, keeping the other companies' bills after them.
void GrowDemoBills(const std::string& path, int count);

// "1,2,...,count", as karvo-host print takes them.
std::string BillKeys(int count);
