#pragma once

// The login cards of a class: one for each pupil with the class, the name,
// the number and the 4-digit PIN, ten to an A4 sheet with lines to cut along.
// A teacher's password is never on them.

#include "school_server.h"

#include <QByteArray>

#include <vector>

// server: the school server's address as pupils type it, without any login.
QByteArray loginCardsPdf(const std::vector<LoginCard>& cards, const QString& server);
