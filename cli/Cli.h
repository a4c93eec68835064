#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zorvik {

// The command-line companion: runs the arguments (without the program name) and
// returns the exit status: 0 success, 1 a failed file, 2 wrong usage.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zorvik
