#pragma once

#include "app/core/launcher.h"

#include <QList>
#include <QUrl>

// A desktop for tests: it has, or has not, a program for each document, its launches
// start or fail as told, and it records the documents asked about and handed over.
class FakeOpener : public DocumentOpener {
public:
    bool hasProgram = true; // what canOpen says
    bool answer = true;     // what openUrl says
    QList<QUrl> asked;
    QList<QUrl> opened;

    bool canOpen(const QUrl& url) override;
    bool openUrl(const QUrl& url) override;
};
