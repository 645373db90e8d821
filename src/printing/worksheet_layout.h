#pragma once

#include "worksheet_questions.h"

#include <QFont>
#include <QRectF>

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

// The texts that are not empty, each once, in their first order, joined:
// the titles of a sheet's types, the answer forms of a block.
QString joinedOnce(QStringList texts, const QString& separator);

// A block's caption: its types' titles where the sheet's title does not say
// them, and under them the form its answers take.
inline constexpr double blockTitleSize = 4.5 * mm;
inline constexpr double blockTitleHeight = 7 * mm;
inline constexpr double answerFormSize = 3.8 * mm;
inline constexpr double answerFormHeight = 5 * mm;

// The answers in their boxes on the answer pages, each box headed with its
// sheet's number.
inline constexpr double answerFontSize = 4 * mm;
inline constexpr double answerPitch = 5 * mm;
inline constexpr double answerBoxHeadingHeight = 8 * mm;
inline constexpr double answerBoxPadding = 1.5 * mm;
inline constexpr double answerBoxGap = 5 * mm;
inline constexpr double answerPageTop = titleHeight + 3 * mm; // the title and its rule

// The questions of one practice page stand together on a sheet, in columns
// as wide as their widest question, with rows tall enough to write in.
struct Block {
    int page = 0;
    QuestionShape shape = QuestionShape::Row;
    int columns = 1;           // as many as the widest question allows
    double pitch = 0;          // from one row to the next on a question sheet
    double blankWidth = 0;     // room for a pupil's written answer
    double questionWidth = 0;  // the widest question of the sample
    QString heading;           // its types' titles; empty when they are the sheet's title
    QString answerForm;        // the forms its types' answers take

    // The caption over its questions: the heading's line and the answer form's.
    double captionHeight() const;
};

// Where one block of a sheet's questions stands, on its question sheet or in
// its answer box.
struct PlacedBlock {
    const Block* block;
    std::size_t first; // the block's questions in the sheet's list
    std::size_t count;
    int columns;
    double left;
    double top;   // of its first row, under its caption
    double width; // the room across
    double pitch;

    double columnWidth() const { return width / columns; }
    // What a question may fill of its column.
    double room() const { return columnWidth() - columnGap; }
    double height() const { return double((count + columns - 1) / columns) * pitch; }
    // The cell of its k-th question, row by row.
    QRectF cell(std::size_t k) const;
};

// The heading of the answers of the sheet at this index: "第 3 张 答案".
QString answerBoxHeading(std::size_t sheet);

// One sheet's answers on an answer page: its heading, then its blocks in the
// columns of its sheet, at the pitch of answers.
struct SheetAnswerBox {
    std::size_t sheet;
    QRectF rect; // the heading's line included
    std::vector<PlacedBlock> blocks;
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
// What an answer box shows for a question: its answer, its answers with the
// units between them ("51小时11分"), or its fraction ("17/21").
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
    // Where the blocks of a grouped sheet stand on its question sheet.
    std::vector<PlacedBlock> arrange(const std::vector<SheetQuestion>& grouped) const;
    // The answer boxes of grouped sheets, page by page: side by side and under
    // each other, as many on a page as it holds, in the sheets' order.
    std::vector<std::vector<SheetAnswerBox>> answerPages(const std::vector<std::vector<SheetQuestion>>& groupedSheets) const;

    // The room the questions have between the heading and the foot.
    static constexpr double questionsRoom = sheetHeight - headingHeight - footerHeight;

private:
    QString titleText;
    QString instructionText;
    std::vector<Block> pageBlocks;
};
