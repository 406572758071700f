#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// The scene author's material tools, run on a scene of the content folder:
//   blendin tool shaders --scene NAME [--object PATH]
//   blendin tool change-shader --scene NAME [--object PATH] [--from SHADER] [--to SHADER] [--write]
//   blendin tool render-queues --scene NAME [--object PATH] [--active-only]
// `args` are the words after "tool". Returns the exit code: 0 done, 1 the tool failed, 2 a bad command.
int RunToolCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string ToolUsage();
