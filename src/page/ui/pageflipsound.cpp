// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/pageflipsound.h"

#include <QFile>
#include <QSoundEffect>
#include <QtEndian>

namespace {

const QString ResourcePath = QStringLiteral(":/sounds/pageflip.wav");

/** The length of a PCM WAV file's data in milliseconds; 0 when it is no such file. */
int wavDurationMs(const QByteArray &wav)
{
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return 0;
    quint32 byteRate = 0;
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= wav.size())
            byteRate = qFromLittleEndian<quint32>(wav.constData() + body + 8);
        else if (id == "data" && byteRate > 0)
            return int(qint64(std::min<qint64>(size, wav.size() - body)) * 1000 / byteRate);
        at = body + qsizetype(size) + (size % 2);
    }
    return 0;
}

} // namespace

PageFlipSound::PageFlipSound(QObject *parent) : QObject(parent) {}

QUrl PageFlipSound::source()
{
    return QUrl(QStringLiteral("qrc") + ResourcePath);
}

int PageFlipSound::durationMs()
{
    QFile file(ResourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return wavDurationMs(file.readAll());
}

void PageFlipSound::play()
{
    // Made on first use: most readers never turn a page with the sound on before closing.
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        m_effect->setSource(source());
    }
    m_effect->play();
}
