#pragma once

#include "mistake_book_window.h"

#include <QtPlugin>

// The 错题本 window lives in a plugin, loaded the first time it is opened.
class MistakeBookPlugin {
public:
    virtual ~MistakeBookPlugin() = default;
    // The window createMistakeBookWindow() makes.
    virtual QWidget* createMistakeBookWindow(QWidget* parent, MistakeBookAccess access, const QStringList& tabCaptions) = 0;
};

#define MistakeBookPlugin_iid "org.tallowby.MistakeBookPlugin/1"
Q_DECLARE_INTERFACE(MistakeBookPlugin, MistakeBookPlugin_iid)
