/*
 * Measures the questions of a sample into one block per practice page, then judges and places
 * whole sheets from those blocks. Each block gets its column count from its widest question and
 * its row pitch from its shape. The constructor keeps the blocks in the order their pages first
 * appear in the sample. holds sums each block's rows times its pitch, plus the gaps between
 * blocks, against questionsRoom. arrange walks runs of questions that share a page, so it needs a
 * sheet already put in order by grouped.
 */
#include "worksheet_layout.h"

#include "page_font.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// The gap between two blocks: holds counts one between each pair of used blocks, and arrange adds
// one after every block.
constexpr double blockGap = 6 * mm;
// Four columns of short sums is what a child's pencil needs room for; more
// would crowd the writing.
constexpr int mostColumns = 4;
// A sheet with few questions spreads its rows, but not so far apart that
// they stop reading as one sheet.
constexpr double mostSpread = 1.6;

constexpr double rowPitch = 10.5 * mm;
constexpr double answerPitch = 7.5 * mm;
constexpr double fractionPitch = 19 * mm;
constexpr double fractionAnswerPitch = 15 * mm;
constexpr double clockColumns = 4;
constexpr double clockPitch = 2 * clockRadius + 15 * mm; // the face, its blank and a gap
constexpr double leastBlank = 14 * mm;

// The printed width of the longest answer of any question; 0 when there are no questions or
// answers.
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
    // Example: a widest answer of 100 units (10 mm) gives 1.3 × 100 + 30 = 160, which is more than
    // the least blank of 140, so the blank is 160.
    return std::max(least, 1.3 * widestAnswer(questions, metrics) + 3 * mm);
}

int columnsFor(double questionWidth, int most)
{
    // Example: sheetWidth is 1800 and columnGap is 80, so a 400-wide question gives 1880 / 480 =
    // 3.9, which is 3 columns. A question wider than the sheet still gets 1 column.
    return std::clamp(int((sheetWidth + columnGap) / (questionWidth + columnGap)), 1, most);
}

Block measureRows(Block block, const std::vector<const SheetQuestion*>& questions)
{
    const QFontMetricsF metrics(sheetFont(questionFontSize));
    // The blank is sized first, because the row's pieces are laid out with it and the question
    // width is the right end of the last piece.
    block.blankWidth = handwritten(questions, metrics, leastBlank);
    for (const SheetQuestion* question : questions) {
        const std::vector<RowPiece> pieces = rowPieces(*question, block.blankWidth, metrics);
        // A question with no texts has no pieces and widens nothing.
        if (!pieces.empty())
            block.questionWidth = std::max(block.questionWidth, pieces.back().left + pieces.back().width);
    }
    block.columns = columnsFor(block.questionWidth, mostColumns);
    block.pitch = rowPitch;
    block.answerPitch = answerPitch;
    return block;
}

Block measureFractions(Block block, const std::vector<const SheetQuestion*>& questions)
{
    const QFontMetricsF metrics(sheetFont(questionFontSize));
    block.blankWidth = handwritten(questions, metrics, 12 * mm);
    // A stacked fraction is as wide as its longer number, plus the bar's overhang on both sides.
    auto stacked = [&](const SheetFraction& fraction) {
        return std::max(metrics.horizontalAdvance(fraction.numerator), metrics.horizontalAdvance(fraction.denominator))
            + 2 * fractionBarOverhang;
    };
    for (const SheetQuestion* question : questions) {
        // Two fractions, then the sign and "=" with signSpace on either side of each, then the
        // blank.
        const double width = stacked(question->left) + stacked(question->right)
            + metrics.horizontalAdvance(question->sign + QStringLiteral("=")) + 4 * signSpace + block.blankWidth;
        block.questionWidth = std::max(block.questionWidth, width);
    }
    block.columns = columnsFor(block.questionWidth, mostColumns);
    block.pitch = fractionPitch;
    block.answerPitch = fractionAnswerPitch;
    return block;
}

Block measurePictures(Block block, const std::vector<const SheetQuestion*>& questions)
{
    const QFontMetricsF metrics(sheetFont(questionFontSize));
    block.blankWidth = leastBlank;
    block.columns = 2;
    // Two columns: each picture column is 1800 / 2 − 80 = 820 wide.
    const double pictureWidth = sheetWidth / block.columns - columnGap;
    double picturesHeight = 0;
    for (const SheetQuestion* question : questions) {
        double height = 0;
        for (const CountedPicture& picture : question->pictures)
            height += pictureWidth * picture.box.rect.height / std::max(1, picture.box.rect.width) + 2 * mm;
        picturesHeight = std::max(picturesHeight, height);
    }
    block.questionWidth = pictureWidth;
    block.pitch = picturesHeight + rowPitch + 6 * mm;
    block.answerPitch = answerPitch;
    return block;
}

// Clocks ignore the questions: four fixed columns with a fixed pitch.
Block measureClocks(Block block)
{
    block.blankWidth = 22 * mm;
    block.columns = clockColumns;
    block.questionWidth = sheetWidth / clockColumns - columnGap;
    block.pitch = clockPitch;
    block.answerPitch = answerPitch;
    return block;
}

Block measure(int page, QuestionShape shape, const std::vector<const SheetQuestion*>& questions)
{
    Block block;
    block.page = page;
    block.shape = shape;
    switch (shape) {
    case QuestionShape::ClockFace:
        return measureClocks(block);
    case QuestionShape::Fractions:
        return measureFractions(block, questions);
    case QuestionShape::Pictures:
        return measurePictures(block, questions);
    case QuestionShape::Row:
        // Rows are measured after the switch, so any shape the switch does not return for is
        // measured as rows.
        break;
    }
    return measureRows(block, questions);
}

} // namespace

QFont sheetFont(double size, bool bold)
{
    QFont font = pageFont();
    // Rounded to whole pixels and never below 1.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setBold(bold);
    // Widths measured for the layout must be the widths painted at any resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

std::vector<RowPiece> rowPieces(const SheetQuestion& question, double blankWidth, const QFontMetricsF& metrics)
{
    std::vector<RowPiece> pieces;
    double x = 0;
    // Appends a text piece at x and moves x past it; empty texts add nothing.
    auto text = [&](const QString& words) {
        if (words.isEmpty())
            return;
        const double width = metrics.horizontalAdvance(words);
        pieces.push_back({RowPiece::Text, words, x, width});
        x += width;
    };
    const double space = metrics.horizontalAdvance(u' ');
    // Texts and blanks alternate: text k is followed by blank k only while there is an answer k.
    // Example: texts {"3 + 4 =", ""} with answers {"7"} gives the text, then a writing line
    // (endsSum), then stops after the empty text.
    for (qsizetype k = 0; k < question.texts.size(); ++k) {
        text(question.texts[k]);
        if (k >= question.answers.size())
            break;
        // A blank that ends a sum after its "=" (or "≈") is a line to write on,
        // as on a 口算题卡; elsewhere the page's brackets stand round it.
        const bool endsSum = k + 1 == question.answers.size() && question.texts.value(k + 1).isEmpty()
            && (question.texts[k].endsWith(u'=') || question.texts[k].endsWith(u'≈'));
        // A line has a space before it when the text before it is not empty, and a space after it.
        // A blank sits between full-width brackets with no spaces.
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
    // Example: answers {"3","4"} give "3/4".
    if (question.shape == QuestionShape::Fractions)
        return question.answers.join(u'/');
    if (question.answers.size() == 1)
        return question.answers.front();
    QString text;
    // Each answer is followed by the text after its blank: answers {"51","11"} with texts {"",
    // "小时", "分"} give "51小时11分".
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
        // ofPage is never empty, because every page was taken from the sample. The first
        // question's shape stands for the whole page.
        pageBlocks.push_back(measure(page, ofPage.front()->shape, ofPage));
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
        // Rows round up: 10 questions in 4 columns take 3 rows.
        height += (count->second + block.columns - 1) / block.columns * block.pitch;
        ++blocksUsed;
    }
    // Questions of a page that has no block cannot be held at all.
    for (const auto& [page, count] : questionsOfPage)
        if (count > 0 && std::none_of(pageBlocks.begin(), pageBlocks.end(), [&](const Block& b) { return b.page == page; }))
            return false;
    // The 0.01 allows for rounding in the summed doubles.
    return height + std::max(0, blocksUsed - 1) * blockGap <= questionsRoom + 0.01;
}

std::vector<SheetQuestion> SheetLayout::grouped(const std::vector<SheetQuestion>& sheet) const
{
    std::vector<SheetQuestion> inBlocks;
    // Questions of pages without a block are dropped. Within a block, the questions keep the
    // sheet's order.
    for (const Block& block : pageBlocks)
        for (const SheetQuestion& question : sheet)
            if (question.page == block.page)
                inBlocks.push_back(question);
    return inBlocks;
}

std::vector<PlacedBlock> SheetLayout::arrange(const std::vector<SheetQuestion>& grouped, bool answers) const
{
    std::vector<PlacedBlock> placed;
    std::size_t first = 0;
    for (const Block& block : pageBlocks) {
        std::size_t count = 0;
        // Counts only a contiguous run of this block's page, so the input must be in the order
        // grouped returns.
        while (first + count < grouped.size() && grouped[first + count].page == block.page)
            ++count;
        if (count > 0)
            placed.push_back({&block, first, count, block.columns, 0, answers ? block.answerPitch : block.pitch});
        first += count;
    }
    // A sheet of one page's questions, fewer than fill it: fewer columns, as
    // on screen, and the rows spread to give the pencil room.
    if (placed.size() == 1) {
        PlacedBlock& only = placed.front();
        // Example: one block of 12 questions with pitch 105. questionsRoom is 2730 − 290 − 80 =
        // 2360, so 22 rows fit and the block needs 1 column. The pitch becomes min(2360 / 12, 1.6
        // × 105) = 168.
        const int rowsThatFit = std::max(1, int(questionsRoom / only.block->pitch));
        only.columns = std::clamp(int((only.count + rowsThatFit - 1) / rowsThatFit), 1, only.block->columns);
        // Answer sheets keep the answer pitch and are not spread.
        if (!answers) {
            const int rows = int((only.count + only.columns - 1) / only.columns);
            only.pitch = std::min(questionsRoom / rows, mostSpread * only.block->pitch);
        }
    }
    // Blocks stack downward from below the heading, each taking its rows and then a gap.
    double top = headingHeight;
    for (PlacedBlock& block : placed) {
        block.top = top;
        top += (block.count + block.columns - 1) / block.columns * block.pitch + blockGap;
    }
    return placed;
}
