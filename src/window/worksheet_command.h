#pragma once

#include "worksheet_layout.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class QCommandLineOption;
class QCommandLineParser;
class QTextStream;

// One exercise type of a worksheet and its share of each sheet's questions.
struct WorksheetPart {
    QString exerciseType;
    int share = 1;
    int tab = 0; // 0: the one practice tab that has the type
};

// tallowby --worksheet TYPE[:SHARE] [--worksheet TYPE[:SHARE]...] [--tab N]
//          [--count K] [--questions N] [--seed S] -o FILE.pdf
struct WorksheetRequest {
    std::vector<WorksheetPart> parts;
    int tab = 0;       // 0: each type from the one practice tab that has it
    int count = 1;     // different sheets, each with its answer sheet
    int questions = 0; // on each sheet; 0: as many as fill it
    std::optional<unsigned long long> seed;
    QString output;
};

// The message handler of a command line tool, which speaks only its own lines:
// what Qt says on the way (about fonts, the runtime folder) is not for the
// parent or teacher who runs it.
void quietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Whether the command line holds this option ("--report"), alone or with its
// value after "=": a command of its own instead of the window.
bool commandLineHas(int argc, char* argv[], const char* option);

// Before the QApplication of a command without a window: Qt's own messages
// silenced, and no screen needed (fonts are all it takes).
void prepareForNoWindow();

// Reads a command's options, and shows its help and ends the program when
// asked. False, with why on `errors`, for options it cannot read or a word
// that is no option; seeHelp says where the options are listed.
bool readCommandOptions(QCommandLineParser& options, const QStringList& arguments, const QCommandLineOption& help,
                        QTextStream& errors, const QString& seeHelp);

// Whether the command line asks for worksheets instead of the window.
bool asksForWorksheets(int argc, char* argv[]);

// Reads the worksheet options of the command line and writes the worksheets,
// without a window. Returns the exit status: 0 when written, 2 for a request
// that cannot be met (a type on no tab, an option out of range, an output that
// is a folder or a file the program reads), 1 when the file cannot be
// written. One line on standard output says what was written; one line on
// standard error says why not.
int worksheetsFromCommandLine(int argc, char* argv[]);

// The same, for a request already read.
int writeWorksheets(const WorksheetRequest& request, QTextStream& out, QTextStream& errors);

// The names of the practice types nearest to a name that is none of them, by
// the fewest characters to put in, leave out or change; `count` at most.
QStringList nearestTypeNames(const QString& typed, int count);

// The sheets of a request: drawn from a random source of their own (from the
// seed when one is given) and laid out.
struct DrawnWorksheets {
    std::unique_ptr<SheetLayout> layout;
    std::vector<std::vector<SheetQuestion>> sheets;
    QString refusal; // why none were drawn
};
// parts: each with its tab chosen.
DrawnWorksheets drawWorksheets(const std::vector<WorksheetPart>& parts, int count, int questions,
                               std::optional<unsigned long long> seed);
