// kivtool image: the 256 bytes a configuration file downloads.
#include "cli/kivtool.h"

#include "cli/core/render.h"
#include "config/configstore.h"

namespace kivtool {

int runImage(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 1, pos, status)) return status;
    ConfigStore store;
    if (!loadImage(pos[0], store)) return ExitFailure;
    if (args.isSet(QStringLiteral("json")))
        out() << jsonText(imageJson(pos[0], store.ConfigImage));
    else
        out() << imageText(store.ConfigImage);
    out().flush();
    return ExitOk;
}

} // namespace kivtool
