#pragma once

#include "worksheet_layout.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A sheet holds at most this many questions; no sheet of ours comes near it.
inline constexpr int mostQuestionsOnSheet = 400;

// One exercise type of a worksheet and its share of each sheet's questions.
struct WorksheetPart {
    QString exerciseType;
    int share = 1;
    int tab = 0; // 0: the one practice tab that has the type
};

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
