#pragma once

// Where a page the form has just marked becomes a page of the record: the
// window and the driver keep their records through this one function.

#include "marked_page.h"
#include "record_entries.h"

PracticeEntry entryOf(const MarkedPage& page, const QDateTime& submitted, int profile);
