#include "sheet_drawing.h"

#include "random_source.h"
#include "type_table.h"

#include <map>
#include <numeric>

namespace {

// The pages drawn of each type before the sheets, to measure its questions.
constexpr int samplePages = 3;

// n questions split in the parts' shares, the remainders to the largest
// fractions, so that 80 and 20 of 50 give 40 and 10. Every part keeps at least
// one question while there are as many questions as parts.
std::vector<int> splitInShares(int n, const std::vector<WorksheetPart>& parts)
{
    long long whole = 0;
    for (const WorksheetPart& part : parts)
        whole += part.share;
    std::vector<int> counts;
    std::vector<std::pair<long long, std::size_t>> remainders;
    int given = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const long long exact = 1LL * n * parts[k].share;
        counts.push_back(int(exact / whole));
        remainders.push_back({exact % whole, k});
        given += counts.back();
    }
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; given < n; ++k, ++given)
        ++counts[remainders[k % remainders.size()].second];
    for (std::size_t k = 0; k < counts.size() && n >= int(parts.size()); ++k) {
        if (counts[k] > 0)
            continue;
        const auto largest = std::max_element(counts.begin(), counts.end());
        --*largest;
        ++counts[k];
    }
    return counts;
}

std::map<int, int> questionsOfPages(const std::vector<int>& counts, const std::vector<int>& pages)
{
    std::map<int, int> ofPage;
    for (std::size_t k = 0; k < counts.size(); ++k)
        ofPage[pages[k]] += counts[k];
    return ofPage;
}

// The questions of each part on one sheet, `wanted` in all (0: as many as fill
// it): in the parts' shares as far as they fit, then one at a time to the part
// furthest below its share that still has room. So the last row of a block and
// the room under the blocks are filled, as a sheet of one type is: eight clock
// faces leave the room of a third row of them to the conversions.
std::vector<int> questionsOfParts(const SheetLayout& layout, const std::vector<WorksheetPart>& parts,
                                  const std::vector<int>& pages, int wanted)
{
    const int total = wanted > 0 ? wanted : mostQuestionsOnSheet;
    auto fits = [&](const std::vector<int>& counts) { return layout.holds(questionsOfPages(counts, pages)); };
    int n = total;
    while (n > 0 && !fits(splitInShares(n, parts)))
        --n;
    std::vector<int> counts = splitInShares(n, parts);
    // Part k is further below its share than part j when counts[k] / share[k] < counts[j] / share[j].
    auto furtherBelow = [&](std::size_t k, std::size_t j) {
        return 1LL * counts[k] * parts[j].share < 1LL * counts[j] * parts[k].share;
    };
    for (; n < total; ++n) {
        std::optional<std::size_t> next;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            std::vector<int> more = counts;
            ++more[k];
            if (fits(more) && (!next || furtherBelow(k, *next)))
                next = k;
        }
        if (!next)
            break;
        ++counts[*next];
    }
    return counts;
}

} // namespace

DrawnWorksheets drawWorksheets(const std::vector<WorksheetPart>& parts, int count, int questions,
                               std::optional<unsigned long long> seed)
{
    DrawnWorksheets drawn;
    SeededRandom random = seed ? SeededRandom(*seed) : SeededRandom::fromClock();
    std::vector<QuestionSource> sources;
    std::vector<SheetQuestion> sample;
    std::vector<int> pages;
    QStringList titles;
    QStringList instructions;
    for (const WorksheetPart& part : parts) {
        const ExerciseType* type = ExerciseTypes::find(part.tab, part.exerciseType);
        if (!type) {
            drawn.refusal = part.exerciseType + QStringLiteral(" 还不能出题。");
            return drawn;
        }
        QuestionSource& source = sources.emplace_back(*type, random);
        for (int k = 0; k < samplePages; ++k) {
            const PageQuestions page = source.page();
            if (k == 0) {
                titles << page.title;
                instructions << page.instruction;
                pages.push_back(type->page);
            }
            sample.insert(sample.end(), page.questions.begin(), page.questions.end());
        }
    }
    drawn.layout = std::make_unique<SheetLayout>(joinedOnce(titles, QStringLiteral("、")),
                                                 joinedOnce(instructions, QStringLiteral("；")), sample);

    const std::vector<int> counts = questionsOfParts(*drawn.layout, parts, pages, questions);
    if (std::reduce(counts.begin(), counts.end()) < questions) {
        const std::vector<int> full = questionsOfParts(*drawn.layout, parts, pages, 0);
        drawn.refusal = QStringLiteral("一张纸放不下 %1 道题，最多放 %2 道：--questions 请写 1 到 %2。")
                            .arg(questions)
                            .arg(std::reduce(full.begin(), full.end()));
        drawn.layout.reset();
        return drawn;
    }
    for (int sheet = 0; sheet < count; ++sheet) {
        std::vector<std::vector<SheetQuestion>> ofParts;
        for (std::size_t k = 0; k < parts.size(); ++k)
            ofParts.push_back(sources[k].draw(counts[k]));
        drawn.sheets.push_back(mixEvenly(std::move(ofParts)));
    }
    return drawn;
}
