#pragma once

#include <string>

// Base of every object that can be copied into another of a related class and written to a saved
// game. Assign copies what the target understands of the source; a class that understands nothing
// of the source defers to this base, which fails with "Cannot assign a <source> to a <target>".
class TPersistent {
public:
    TPersistent() = default;
    TPersistent(const TPersistent&) = delete;
    TPersistent& operator=(const TPersistent&) = delete;
    virtual ~TPersistent();

    // The class name as the program declares it; it appears in messages and in saved games.
    virtual std::string ClassName() const = 0;

    // The object that owns this one in the persistence scheme, or none.
    virtual TPersistent* GetOwner() const;

    // source may be null ("nil" in the message).
    virtual void Assign(const TPersistent* source);
};
