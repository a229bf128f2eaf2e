// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/**
 * Albums opened while the shelf is not shown, waiting to be put on it: the
 * text file "pendshlf.xdl", one album path per line. Queued additions are
 * applied and the list removed the next time the shelf is loaded.
 */
class ShelfLocations;

class PendingAdditions
{
public:
    /**
     * Queues an album opened elsewhere for the shelf (AddFileToShelf): nothing
     * happens when @p add2Shelf is off or the program runs from a CD or a
     * removable medium. Failures are not reported: the album is open, only the
     * shelf will not show it.
     */
    static void addFileToShelf(const ShelfLocations &locations, bool add2Shelf, const QString &albumPath);

    explicit PendingAdditions(const QString &listFile) : m_listFile(listFile) {}

    QString listFile() const { return m_listFile; }

    /**
     * Appends @p albumPath to the list (the file is replaced in one step, so a
     * failed write keeps the paths queued before). A path that is already
     * queued, or one that cannot be written on one line, is not added.
     * Returns false when the list could not be written.
     */
    bool queue(const QString &albumPath);
    /** The queued paths, oldest first; empty when there is no list. */
    QStringList read() const;
    /** Reads the queued paths and deletes the list. */
    QStringList take();

private:
    QString m_listFile;
};
