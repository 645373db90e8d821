#pragma once

#include <QStringList>

#include <functional>

class QCommandLineOption;
class QCommandLineParser;
class QTextStream;

// Whether the command line holds this option ("--report"), alone or with its
// value after "=": a command of its own instead of the window.
bool commandLineHas(int argc, char* argv[], const char* option);

// Runs a command without a window and returns its exit status. Its
// application speaks only the command's own lines (what Qt says on the way,
// about fonts or the runtime folder, is not for the parent or teacher who runs
// it), needs no screen (fonts are all it takes) and has Qt's words in Chinese.
// The command gets the arguments as the application read them.
int runWithoutWindow(int argc, char* argv[], const std::function<int(const QStringList& arguments)>& command);

// Runs the command of a plugin (a CommandPlugin) without a window, as above.
// Returns 1, saying so on standard error, when the plugin cannot be loaded.
int runPluginCommand(int argc, char* argv[], const QString& pluginFile);

// Reads a command's options, and shows its help and ends the program when
// asked. False, with why on `errors`, for options it cannot read or a word
// that is no option; seeHelp says where the options are listed.
bool readCommandOptions(QCommandLineParser& options, const QStringList& arguments, const QCommandLineOption& help,
                        QTextStream& errors, const QString& seeHelp);
