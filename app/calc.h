#pragma once
// lumastra-calc: the rotation calculator for the command line. Everything it prints is worked
// out exactly as the window's panels do (clamping, identity test, line and angle, Euler sets).
#include <iosfwd>
#include <string>
#include <vector>

namespace calc {

// Runs the calculator on the arguments (without the program name). Results go to out,
// messages to err; returns the exit code (0 success, 2 bad input).
int run(const std::vector<std::string> &args, std::istream &in, std::ostream &out, std::ostream &err);

} // namespace calc
