#pragma once

// Where the program writes a PDF the user names: a file, replaced whole or not
// at all; a pipe or a character device (/dev/null, a terminal), written into
// as it is; never a folder, a disk device or a socket, and never a file that
// the command reads.

#include <QByteArray>
#include <QString>

#include <vector>

// A file that a command reads, and what it is to the user ("练习记录文件").
struct ReadFile {
    QString path;
    QString what;
};

// Why nothing may be written to `output`; empty when it may. Refused: one of
// the files read (under any name: the same file on the disk), or something
// that is not a file and cannot take one (a folder, a disk device, a socket).
// exampleName: a file name to suggest when `output` is a folder.
QString outputRefusal(const QString& output, const std::vector<ReadFile>& read, const QString& exampleName);

// Writes a PDF made in memory to `output`. A file is written beside it under
// another name, which becomes the file's only when all of it is on the disk:
// a file that cannot be written whole is not left behind half written. A pipe
// or a character device takes the bytes as they come; a pipe that no program
// reads is refused at once rather than waited on. Returns why not, in a few
// words; empty when written.
QString savedPdf(const QString& output, const QByteArray& pdf, const QString& exampleName);
