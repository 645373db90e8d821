#pragma once

#include <QString>

// One question of page 5, a row read around its answer box: the text before
// the box (ending with the opening bracket), the text after it (from the
// closing bracket on) and the answer.
struct NumberRow {
    QString beforeBox;
    QString afterBox;
    int answer = 0;

    bool operator==(const NumberRow&) const = default;
};

// Whole numbers from least to most, both included.
struct Range {
    int least;
    int most;

    int size() const { return most - least + 1; }
};

// The words of page 6's one question, before its answer box and after it;
// the page shows them from the start, the pictures tell the numbers.
inline constexpr const char* pictureQuestionPieces[2] = {"答：小狗比小鸟多（", "）只。"};
