// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QUrl>

class QSoundEffect;

/**
 * The page-flip sound, a short rustle made for this program at build time
 * and built into it. Playing never fails loudly: without a sound device the
 * page simply turns in silence.
 */
class PageFlipSound : public QObject
{
    Q_OBJECT
public:
    explicit PageFlipSound(QObject *parent = nullptr);

    /** Where the built-in sound lives. */
    static QUrl source();
    /** Its length in milliseconds, from the sound's own header; 0 when it cannot be read. */
    static int durationMs();

    void play();

private:
    QSoundEffect *m_effect = nullptr;
};
