#pragma once
// Files that are not what a viewer expects in a file's place: a FIFO, a
// device, a file far larger than its content. They stand where a CD or a
// folder would hold a picture or a settings file.
#include <QByteArray>
#include <QString>

namespace testkit {

// Makes a FIFO at the native path. Whoever opens it for reading waits for
// a writer, and the other way round; so that a test of code that does so
// fails instead of waiting for ever, a watcher opens it for writing and
// for reading again and again, closing it at once (a reader then reads an
// empty file, a writer's write fails), until the FIFO is removed (with its
// test's folder).
void MakeFifo(const QString& nativePath);
// How many readers the watchers have let go in this process: 0 as long as
// nothing ever opened one of these FIFOs.
int FifoReadersLetGo();

// A link at the native path to the endless device /dev/zero.
void MakeZeroDeviceLink(const QString& nativePath);

// A file of `size` bytes that begins with `head` and is a hole after it,
// so that it takes no room on the disc.
void MakeSparseFile(const QString& nativePath, const QByteArray& head, qint64 size);

}  // namespace testkit
