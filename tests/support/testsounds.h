// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds made by the tests themselves, so that playback can be tested
// without sample files.
#pragma once

#include <QDataStream>
#include <QFile>
#include <QString>

#include <cmath>

/** Writes a mono 16-bit 8 Hz WAV file with a sine tone of @p frequency (WriteSineWav). */
inline bool writeSineWav(const QString &path, int milliseconds, int frequency = 440, int amplitude = 8000)
{
    const int rate = 8000;
    const int samples = rate * milliseconds / 1000;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        out << qint16(amplitude * std::sin(2 * M_PI * frequency * i / rate));
    return out.status() == QDataStream::Ok;
}
