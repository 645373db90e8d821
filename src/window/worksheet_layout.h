#pragma once

#include "worksheet_questions.h"

#include <QFont>

#include <map>
#include <vector>

class QFontMetricsF;

// Lengths on a sheet are in tenths of a millimetre: a sheet is painted in
// those units, and its fonts are sized in them.
inline constexpr double mm = 10;

// An A4 sheet upright, and what its margins leave.
inline constexpr double paperWidth = 210 * mm;
inline constexpr double paperHeight = 297 * mm;
inline constexpr double sideMargin = 15 * mm;
inline constexpr double topMargin = 12 * mm;
inline constexpr double sheetWidth = paperWidth - 2 * sideMargin;
inline constexpr double sheetHeight = paperHeight - 2 * topMargin;

// The heading of a sheet: its title, the line to write the name, date, time
// and score on, and a rule; the sheet's number at its foot.
inline constexpr double titleHeight = 12 * mm;
inline constexpr double nameLineHeight = 13 * mm;
inline constexpr double headingHeight = titleHeight + nameLineHeight + 4 * mm;
inline constexpr double footerHeight = 8 * mm;

// The questions' type, large enough for a child to read at arm's length; the
// room between the columns; a clock face's radius.
inline constexpr double questionFontSize = 5 * mm;
inline constexpr double columnGap = 8 * mm;
inline constexpr double clockRadius = 15 * mm;
// A fraction's bar reaches this far beyond its longer number; a sign between
// fractions has this room on either side.
inline constexpr double fractionBarOverhang = 1 * mm;
inline constexpr double signSpace = 1.5 * mm;

// The program's font at a size in sheet units.
QFont sheetFont(double size, bool bold = false);

// The questions of one practice page stand together on a sheet, in columns
// as wide as their widest question, with rows tall enough to write in.
struct Block {
    int page = 0;
    QuestionShape shape = QuestionShape::Row;
    int columns = 1;           // as many as the widest question allows
    double pitch = 0;          // from one row to the next on a question sheet
    double answerPitch = 0;    // on an answer sheet
    double blankWidth = 0;     // room for a pupil's written answer
    double questionWidth = 0;  // the widest question of the sample
};

// Where a sheet puts one block of its questions.
struct PlacedBlock {
    const Block* block;
    std::size_t first; // the block's questions in the sheet's list
    std::size_t count;
    int columns;
    double top;
    double pitch;

    double columnWidth() const { return sheetWidth / columns; }
    // What a question may fill of its column.
    double room() const { return columnWidth() - columnGap; }
};

// A piece of a question on a row: a text, or a blank for the answer, with or
// without the brackets round it.
struct RowPiece {
    enum Kind { Text, Blank, Line } kind; // a blank between brackets, or a line to write on
    QString text;
    double left;
    double width;
};

// The pieces of a question on a row, from 0: its texts and its blanks in turn.
std::vector<RowPiece> rowPieces(const SheetQuestion& question, double blankWidth, const QFontMetricsF& metrics);
// What an answer sheet shows for a question: its answer, or its answers with
// the units between them ("51小时11分").
QString answerText(const SheetQuestion& question);

// How the questions of a set of worksheets stand on their sheets: a block per
// practice page under the heading, in the order the pages first come in the sample.
class SheetLayout {
public:
    // Columns and rows are measured on the sample: questions of every page the sheets will hold.
    SheetLayout(QString title, QString instruction, const std::vector<SheetQuestion>& sample);

    const QString& title() const { return titleText; }
    const QString& instruction() const { return instructionText; }
    const std::vector<Block>& blocks() const { return pageBlocks; }

    // Whether one sheet holds this many questions of each page.
    bool holds(const std::map<int, int>& questionsOfPage) const;
    // The sheet's questions grouped by page, blocks in the layout's order.
    std::vector<SheetQuestion> grouped(const std::vector<SheetQuestion>& sheet) const;
    // Where the blocks of a grouped sheet stand, on its question sheet or its answer sheet.
    std::vector<PlacedBlock> arrange(const std::vector<SheetQuestion>& grouped, bool answers) const;

    // The room the questions have between the heading and the foot.
    static constexpr double questionsRoom = sheetHeight - headingHeight - footerHeight;

private:
    QString titleText;
    QString instructionText;
    std::vector<Block> pageBlocks;
};
