#include "worksheet_layout.h"

#include "page_font.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double blockGap = 6 * mm;
// A sheet with few questions spreads its rows, but not so far apart that
// they stop reading as one sheet.
constexpr double mostSpread = 1.6;

// A row of text, tall enough to write in.
constexpr double rowPitch = 10.5 * mm;

// How each shape of question stands on a sheet: the least room for a written
// answer, how many columns at most (fewer when its questions are wide: four
// columns of short sums is what a child's pencil has room for), and from one
// row to the next. A row of pictures is as tall as its pictures and the line
// under them.
struct ShapeRule {
    QuestionShape shape;
    double leastBlank;
    int columns;
    double pitch;
};
const ShapeRule shapeRules[] = {
    // shape                      blank      columns  pitch
    {QuestionShape::Row,          14 * mm,   4,       rowPitch},
    {QuestionShape::ClockFace,    22 * mm,   4,       2 * clockRadius + 15 * mm},
    {QuestionShape::Fractions,    12 * mm,   4,       19 * mm},
    {QuestionShape::Pictures,     14 * mm,   2,       0},
};

// Room beside each answer in its box, so that the answers of a row read apart.
constexpr double answerGap = 3 * mm;

double widestAnswer(const std::vector<const SheetQuestion*>& questions, const QFontMetricsF& metrics)
{
    double widest = 0;
    for (const SheetQuestion* question : questions)
        for (const QString& answer : question->answers)
            widest = std::max(widest, metrics.horizontalAdvance(answer));
    return widest;
}

// Room to write the widest answer by hand: a child writes larger than print,
// a third as wide again, and needs room at the ends.
double handwritten(const std::vector<const SheetQuestion*>& questions, const QFontMetricsF& metrics, double least)
{
    return std::max(least, 1.3 * widestAnswer(questions, metrics) + 3 * mm);
}

double rowWidth(const SheetQuestion& question, double blankWidth, const QFontMetricsF& metrics)
{
    const std::vector<RowPiece> pieces = rowPieces(question, blankWidth, metrics);
    return pieces.empty() ? 0 : pieces.back().left + pieces.back().width;
}

// Two stacked fractions, the sign between them, "=" and the answer's bar.
double fractionsWidth(const SheetQuestion& question, double blankWidth, const QFontMetricsF& metrics)
{
    auto stacked = [&](const SheetFraction& fraction) {
        return std::max(metrics.horizontalAdvance(fraction.numerator), metrics.horizontalAdvance(fraction.denominator))
            + 2 * fractionBarOverhang;
    };
    return stacked(question.left) + stacked(question.right)
        + metrics.horizontalAdvance(question.sign + QStringLiteral("=")) + 4 * signSpace + blankWidth;
}

// Each question's pictures across its column, one under the other.
double picturesHeight(const SheetQuestion& question, double width)
{
    double height = 0;
    for (const CountedPicture& picture : question.pictures)
        height += width * picture.box.rect.height / std::max(1, picture.box.rect.width) + 2 * mm;
    return height;
}

// The block of a page's questions, on a sheet of this title.
Block measure(int page, const std::vector<const SheetQuestion*>& questions, const QString& sheetTitle)
{
    const QuestionShape shape = questions.front()->shape;
    const ShapeRule& rule = *std::find_if(std::begin(shapeRules), std::end(shapeRules),
                                          [&](const ShapeRule& r) { return r.shape == shape; });
    const QFontMetricsF metrics(sheetFont(questionFontSize));
    QStringList titles;
    QStringList forms;
    for (const SheetQuestion* question : questions) {
        titles << question->title;
        forms << question->answerForm;
    }
    QString heading = joinedOnce(titles, QStringLiteral("、"));
    if (heading == sheetTitle)
        heading.clear();
    Block block{page,
                shape,
                rule.columns,
                rule.pitch,
                handwritten(questions, metrics, rule.leastBlank),
                0,
                heading,
                joinedOnce(forms, QStringLiteral("；"))};
    for (const SheetQuestion* question : questions) {
        if (shape == QuestionShape::Row)
            block.questionWidth = std::max(block.questionWidth, rowWidth(*question, block.blankWidth, metrics));
        else if (shape == QuestionShape::Fractions)
            block.questionWidth = std::max(block.questionWidth, fractionsWidth(*question, block.blankWidth, metrics));
        else if (shape == QuestionShape::Pictures)
            block.pitch = std::max(block.pitch,
                                   picturesHeight(*question, sheetWidth / rule.columns - columnGap) + rowPitch + 6 * mm);
    }
    // As many columns as the widest question leaves room for.
    block.columns = std::clamp(int((sheetWidth + columnGap) / (block.questionWidth + columnGap)), 1, rule.columns);
    return block;
}

// The least width of an answer box: its heading, and each block of a sheet in
// its sheet's columns, each column as wide as the block's widest answer on any
// sheet. Every box is as wide, so that the boxes stand in a grid.
double leastAnswerBoxWidth(const std::vector<std::vector<SheetQuestion>>& groupedSheets,
                           const std::vector<std::vector<PlacedBlock>>& arranged)
{
    const QFontMetricsF metrics(sheetFont(answerFontSize));
    std::map<int, double> column; // by page
    for (const std::vector<SheetQuestion>& sheet : groupedSheets)
        for (const SheetQuestion& question : sheet)
            column[question.page] =
                std::max(column[question.page], metrics.horizontalAdvance(answerText(question)) + answerGap);
    const QString widestHeading = answerBoxHeading(std::max<std::size_t>(groupedSheets.size(), 1) - 1);
    double inner = QFontMetricsF(sheetFont(answerFontSize, true)).horizontalAdvance(widestHeading);
    for (const std::vector<PlacedBlock>& blocks : arranged)
        for (const PlacedBlock& block : blocks)
            inner = std::max(inner, block.columns * column[block.block->page]);
    return inner + 2 * answerBoxPadding;
}

// A sheet's answer box at the top left corner: its blocks as the sheet
// arranged them, one under the other at the pitch of answers.
SheetAnswerBox answerBox(std::size_t sheet, const std::vector<PlacedBlock>& arranged, double width)
{
    SheetAnswerBox box{sheet, {}, {}};
    double height = answerBoxHeadingHeight;
    for (const PlacedBlock& onSheet : arranged) {
        PlacedBlock& block = box.blocks.emplace_back(onSheet);
        block.left = answerBoxPadding;
        block.width = width - 2 * answerBoxPadding;
        block.pitch = answerPitch;
        block.top = height;
        height += block.height() + answerBoxPadding;
    }
    box.rect = QRectF(0, 0, width, height);
    return box;
}

} // namespace

QFont sheetFont(double size, bool bold)
{
    QFont font = pageFont();
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setBold(bold);
    // Widths measured for the layout must be the widths painted at any resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString answerBoxHeading(std::size_t sheet)
{
    return QStringLiteral("第 %1 张 答案").arg(sheet + 1);
}

QString joinedOnce(QStringList texts, const QString& separator)
{
    texts.removeDuplicates();
    texts.removeAll(QString());
    return texts.join(separator);
}

std::vector<RowPiece> rowPieces(const SheetQuestion& question, double blankWidth, const QFontMetricsF& metrics)
{
    std::vector<RowPiece> pieces;
    double x = 0;
    auto text = [&](const QString& words) {
        if (words.isEmpty())
            return;
        const double width = metrics.horizontalAdvance(words);
        pieces.push_back({RowPiece::Text, words, x, width});
        x += width;
    };
    const double space = metrics.horizontalAdvance(u' ');
    for (qsizetype k = 0; k < question.texts.size(); ++k) {
        text(question.texts[k]);
        if (k >= question.answers.size())
            break;
        // A blank that ends a sum after its "=" (or "≈") is a line to write on,
        // as on a 口算题卡; elsewhere the page's brackets stand round it.
        const bool endsSum = k + 1 == question.answers.size() && question.texts.value(k + 1).isEmpty()
            && (question.texts[k].endsWith(u'=') || question.texts[k].endsWith(u'≈'));
        if (!question.inBrackets || endsSum) {
            if (!question.texts[k].isEmpty())
                x += space;
            pieces.push_back({RowPiece::Line, QString(), x, blankWidth});
            x += blankWidth + space;
        } else {
            text(QStringLiteral("（"));
            pieces.push_back({RowPiece::Blank, QString(), x, blankWidth});
            x += blankWidth;
            text(QStringLiteral("）"));
        }
    }
    return pieces;
}

QString answerText(const SheetQuestion& question)
{
    // A fraction on one line, as a key is read; a whole number alone, as the
    // pupil may write it.
    if (question.shape == QuestionShape::Fractions)
        return question.answers.value(1) == u"1" ? question.answers.value(0) : question.answers.join(u'/');
    if (question.answers.size() == 1)
        return question.answers.front();
    QString text;
    for (qsizetype k = 0; k < question.answers.size(); ++k)
        text += question.answers[k] + question.texts.value(k + 1);
    return text;
}

SheetLayout::SheetLayout(QString title, QString instruction, const std::vector<SheetQuestion>& sample)
    : titleText(std::move(title)), instructionText(std::move(instruction))
{
    std::vector<int> pages;
    for (const SheetQuestion& question : sample)
        if (std::find(pages.begin(), pages.end(), question.page) == pages.end())
            pages.push_back(question.page);
    for (const int page : pages) {
        std::vector<const SheetQuestion*> ofPage;
        for (const SheetQuestion& question : sample)
            if (question.page == page)
                ofPage.push_back(&question);
        pageBlocks.push_back(measure(page, ofPage, titleText));
    }
}

bool SheetLayout::holds(const std::map<int, int>& questionsOfPage) const
{
    double height = 0;
    int blocksUsed = 0;
    for (const Block& block : pageBlocks) {
        const auto count = questionsOfPage.find(block.page);
        if (count == questionsOfPage.end() || count->second <= 0)
            continue;
        height += block.captionHeight() + (count->second + block.columns - 1) / block.columns * block.pitch;
        ++blocksUsed;
    }
    for (const auto& [page, count] : questionsOfPage)
        if (count > 0 && std::none_of(pageBlocks.begin(), pageBlocks.end(), [&](const Block& b) { return b.page == page; }))
            return false;
    return height + std::max(0, blocksUsed - 1) * blockGap <= questionsRoom + 0.01;
}

std::vector<SheetQuestion> SheetLayout::grouped(const std::vector<SheetQuestion>& sheet) const
{
    std::vector<SheetQuestion> inBlocks;
    for (const Block& block : pageBlocks)
        for (const SheetQuestion& question : sheet)
            if (question.page == block.page)
                inBlocks.push_back(question);
    return inBlocks;
}

std::vector<PlacedBlock> SheetLayout::arrange(const std::vector<SheetQuestion>& grouped) const
{
    std::vector<PlacedBlock> placed;
    std::size_t first = 0;
    for (const Block& block : pageBlocks) {
        std::size_t count = 0;
        while (first + count < grouped.size() && grouped[first + count].page == block.page)
            ++count;
        if (count > 0)
            placed.push_back({&block, first, count, block.columns, 0, 0, sheetWidth, block.pitch});
        first += count;
    }
    // A sheet of one page's questions, fewer than fill it: fewer columns, as
    // on screen, and the rows spread to give the pencil room.
    if (placed.size() == 1) {
        PlacedBlock& only = placed.front();
        const double room = questionsRoom - only.block->captionHeight();
        const int rowsThatFit = std::max(1, int(room / only.block->pitch));
        only.columns = std::clamp(int((only.count + rowsThatFit - 1) / rowsThatFit), 1, only.block->columns);
        const int rows = int((only.count + only.columns - 1) / only.columns);
        only.pitch = std::min(room / rows, mostSpread * only.block->pitch);
    }
    double top = headingHeight;
    for (PlacedBlock& block : placed) {
        block.top = top + block.block->captionHeight();
        top = block.top + block.height() + blockGap;
    }
    return placed;
}

std::vector<std::vector<SheetAnswerBox>>
SheetLayout::answerPages(const std::vector<std::vector<SheetQuestion>>& groupedSheets) const
{
    std::vector<std::vector<PlacedBlock>> arranged;
    for (const std::vector<SheetQuestion>& sheet : groupedSheets)
        arranged.push_back(arrange(sheet));
    // As many boxes across as their answers leave room for, widened to fill the sheet's width.
    const double least = leastAnswerBoxWidth(groupedSheets, arranged);
    const int across = std::max(1, int((sheetWidth + answerBoxGap) / (least + answerBoxGap)));
    const double boxWidth = (sheetWidth - (across - 1) * answerBoxGap) / across;

    std::vector<std::vector<SheetAnswerBox>> pages;
    QPointF at(0, answerPageTop);
    double rowHeight = 0;
    for (std::size_t sheet = 0; sheet < arranged.size(); ++sheet) {
        SheetAnswerBox box = answerBox(sheet, arranged[sheet], boxWidth);
        if (at.x() + boxWidth > sheetWidth + 0.01) {
            at = QPointF(0, at.y() + rowHeight + answerBoxGap);
            rowHeight = 0;
        }
        if (pages.empty() || at.y() + box.rect.height() > sheetHeight - footerHeight + 0.01) {
            pages.emplace_back();
            at = QPointF(0, answerPageTop);
            rowHeight = 0;
        }
        box.rect.moveTopLeft(at);
        for (PlacedBlock& block : box.blocks) {
            block.left += at.x();
            block.top += at.y();
        }
        at.rx() += boxWidth + answerBoxGap;
        rowHeight = std::max(rowHeight, box.rect.height());
        pages.back().push_back(std::move(box));
    }
    return pages;
}

double Block::captionHeight() const
{
    return (heading.isEmpty() ? 0 : blockTitleHeight) + (answerForm.isEmpty() ? 0 : answerFormHeight);
}

QRectF PlacedBlock::cell(std::size_t k) const
{
    const double width = columnWidth();
    return {left + double(k % columns) * width, top + double(k / columns) * pitch, width, pitch};
}
