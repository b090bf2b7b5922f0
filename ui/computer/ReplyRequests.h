#pragma once

#include <cstdint>

// Which request for the computer's reply still counts. The window holds at most one turn whose
// reply comes from elsewhere (a brain's process, a search in a thread); every request made for it
// gets a fresh id, and an answer counts only when it carries the id of the request still open. A
// request is dropped when its turn goes (a new or loaded game, an undo or a redo), when the
// computer changes, or when it is asked again (a new time per move), so an answer to it is passed
// over however late it comes, and can never land in a later turn or game.
class TReplyRequests {
public:
    using Id = std::uint64_t;

    // Opens a request and gives its id; a request still open is dropped.
    Id Open();
    // Drops the open request, if there is one.
    void Drop() { open = false; }
    bool IsOpen() const { return open; }
    // The open request's id; 0 (never an id given out) when none is open.
    Id OpenId() const { return open ? last : 0; }
    // True for the answer to the open request, which closes it; false for any other.
    bool Answer(Id id);

private:
    Id last = 0;
    bool open = false;
};
