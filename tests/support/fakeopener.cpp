/*
 * Records each URL before returning the preset answer, refusals included.
 */
#include "support/fakeopener.h"

bool FakeOpener::canOpen(const QUrl& url) {
    asked << url;
    return hasProgram;
}

bool FakeOpener::openUrl(const QUrl& url) {
    opened << url;
    return answer;
}
