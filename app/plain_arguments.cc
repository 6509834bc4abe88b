/*
 * Turns plain command-line arguments into one line of advice.
 */
#include "app/plain_arguments.h"

std::string PlainArgumentsNote(CefCommandLine& command_line) {
  CefCommandLine::ArgumentList arguments;
  command_line.GetArguments(arguments);
  if (arguments.empty())
    return std::string();
  const std::string first = arguments.front().ToString();
  // With `a.html b.html`, the line quotes only a.html and sums up the rest.
  return "ravelune: not opened: " + first +
         (arguments.size() > 1 ? " and the other plain arguments" : "") +
         "; the shell opens what --url= names, as in --url=" + first + "\n";
}
