#pragma once

#include <QString>

#include <QUrl>

// The text view's rendering of a library page, which the build writes beside
// it: "X.htm" gives "X.rich.html".
inline QString richTextFileName(const QString& pageFileName)
{
    return (pageFileName.endsWith(QStringLiteral(".htm")) ? pageFileName.chopped(4) : pageFileName)
        + QStringLiteral(".rich.html");
}

// What page 10 shows for an address the viewers asked it to open.
struct LibraryPage {
    enum class Kind {
        File,    // a page of the program folder: open localFile
        Missing, // inside the program folder, but there is no such page (or only a dangling link)
        Refused, // would lead outside the program folder: open nothing
    };
    Kind kind;
    QString localFile; // the file to open (File) or that was looked for (Missing)
    bool game = false; // asked for as a game ("<title>.swf"), which the browser engine plays
};

// The program folder as the browser sees it. Its canonical path (every
// symbolic link resolved) is taken once, when the folder is given: what lies
// inside is judged by canonical paths, so a link inside cannot lead out.
class LibraryFolder {
public:
    explicit LibraryFolder(const QString& folder);

    // As the viewers write it at the start of an address.
    const QString& path() const { return written; }
    // Whether this file exists and, its links resolved, lies inside the folder.
    // Safe to call from any thread.
    bool holds(const QString& localFile) const;

    // Resolves an address made of the folder and a page path ("/123.htm",
    // "/123_files/<title>.htm", "/<title>.swf"). A game asked for as ".swf" is
    // played from its HTML5 edition "<title>.html" beside it.
    LibraryPage resolve(const QString& address) const;
    // The address that opens a page a link leads to: a game's HTML5 edition
    // as the game ("<title>.swf"), a file as its path, anything else as it is
    // written (which resolves to a refusal).
    QString addressOf(const QUrl& page) const;
    // What the text view shows of a page: the rich text the build wrote
    // beside it ("X.rich.html" for "X.htm") where there is one, else the page itself.
    QString readingFileOf(const QString& localFile) const;

private:
    QString written;
    QString canonicalInside; // the canonical folder with a trailing "/"; empty when it does not exist
};

// A small page of our own, shown instead of a page that cannot be opened.
QString missingPageHtml(const QString& pageName);
QString refusedPageHtml(const QString& pageName);
