#pragma once

// The library pages once more, for the program's own text view: Qt's rich
// text, which has no scripts, no boxes drawn round a <div>, no <details> and
// no inline SVG. A page as renderPages writes it (or the start page, written
// by hand in the same well-formed HTML) is turned into that subset:
//   - boxes become one-cell tables, numbered questions carry their number,
//     the short answers of a paper's key stand five to a line, and the key
//     starts a new sheet on paper;
//   - a figure becomes a PNG beside the page (the build draws it);
//   - a fraction {3/4} becomes <img src="fraction:3/4"/>, which the text view
//     draws stacked in the type of its line;
//   - a 看答案 button becomes the link "#answer-K" in a block of user state 0
//     (a control, not printed), and every block of its answer gets user state
//     K, so that the view can hide and show the answer in place.
// An element the conversion does not know is an error, so that nothing the
// HTML renderer learns is silently dropped here.

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

struct RichFigure {
    QString fileName; // beside the page's figures, "<page>-figure1.png"
    QByteArray svg;
    QSize size; // in pixels of the page at zoom 1, from the SVG's width and height
};

struct RichTextPage {
    QString html;
    QList<RichFigure> figures;
    QString error; // what stopped the conversion; empty when it succeeded
};

// html: the page; name: its file name without ".htm", which names its
// figures; figureFolder: where the figures lie, seen from the page ("" or
// "123_files/"); styleSheet: the text view's CSS, set into the page's head.
RichTextPage richTextPage(const QString& html, const QString& name, const QString& figureFolder, const QString& styleSheet);
