#pragma once

#include <functional>

class CurrentProfile;
class PracticeRecord;
class QWidget;

// 谁在练习: the children who share the record. Add one with a name and a
// grade, change a name or a grade, remove one (asked first; its pages are
// written to a file beside the record, which the window names) and choose who
// practises now. It reads the record each time it is shown, and again when
// who practises changes: `record` gives the one the window keeps now.
QWidget* createProfileWindow(QWidget* parent, std::function<PracticeRecord&()> record, CurrentProfile& current);
