#pragma once

#include <QString>
#include <span>

namespace keyloom {

// The lines of the guide that the help window shows, in order.
std::span<const char* const> HelpLines();

// The guide as one text in the language now in force, its lines separated by CR LF.
QString HelpText();

}  // namespace keyloom
