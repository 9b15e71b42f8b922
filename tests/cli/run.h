#pragma once
// Runs trellis-cli as a user would and collects what it says.

#include <string>
#include <vector>

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs trellis-cli with args; stdin is empty.
CliRun runCli(const std::vector<std::string>& args);
