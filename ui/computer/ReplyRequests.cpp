/*
 * Tells current answers from stale ones by a rising id.
 */
#include "ui/computer/ReplyRequests.h"

TReplyRequests::Id TReplyRequests::Open() {
    ++last;
    open = true;
    return last;
}

bool TReplyRequests::Answer(Id id) {
    // After ids 1 and 2, Answer(1) leaves 2 open.
    if (!open || id != last) {
        return false;
    }
    open = false;
    return true;
}
