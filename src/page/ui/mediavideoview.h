// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVideoFrame>
#include <QWidget>

/**
 * Paints the latest frame of a video over its whole area. The multimedia
 * display places one inside its panel at the fitted rectangle; a second one
 * serves as the video's own window. Painting the frames ourselves keeps the
 * fitting exact and also works where no native video surface exists.
 */
class MediaVideoView : public QWidget
{
    Q_OBJECT
public:
    explicit MediaVideoView(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    void setFrame(const QVideoFrame &frame);
    void clearFrame();
    bool hasFrame() const { return m_frame.isValid(); }
    /** Keeps the aspect ratio inside the view (own window) or fills it (fitted rectangle). */
    void setKeepAspectRatio(bool keep) { m_keepAspect = keep; }

Q_SIGNALS:
    /** The reader closed the view's window. */
    void windowClosed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QVideoFrame m_frame;
    bool m_keepAspect = false;
};
