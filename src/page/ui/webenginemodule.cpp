// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/webenginemodule.h"

#include "page/ui/webenginepage.h"

extern "C" Q_DECL_EXPORT QWidget *mavoMakeWebEngineBrowser(const QUrl &url, bool hasBorder, QWidget *parent,
                                                           QObject *receiver,
                                                           const std::function<void(const QUrl &)> &onLink,
                                                           const std::function<void()> &onFailed)
{
    WebPageView *view = makeWebPageView(url, hasBorder, parent);
    QObject::connect(view, &WebPageView::linkActivated, receiver, onLink);
    QObject::connect(view, &WebPageView::engineFailed, receiver, onFailed);
    return view;
}

// The loader looks the entry up by name; this checks it keeps the declared type.
[[maybe_unused]] static constexpr MakeWebEngineBrowser EntryType = &mavoMakeWebEngineBrowser;
