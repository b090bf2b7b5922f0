#pragma once

#include <cstdint>
#include <string>

#include "platform/persistence/Persistent.h"

// A named, ownable, streamable object. The owner is only remembered (it is what GetOwner reports);
// it does not free the component: every component here has exactly one owner in the C++ sense too,
// the code that created it.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner; }
    TPersistent* GetOwner() const override;

    const std::string& Name() const { return name; }
    void SetName(const std::string& value) { name = value; }

    std::int32_t Tag() const { return tag; }
    void SetTag(std::int32_t value) { tag = value; }

    // Where a designer placed the component; saved games may carry it, nothing uses it.
    std::int32_t DesignLeft() const { return designLeft; }
    std::int32_t DesignTop() const { return designTop; }
    void SetDesignLeft(std::int32_t value) { designLeft = value; }
    void SetDesignTop(std::int32_t value) { designTop = value; }

private:
    TComponent* owner;
    std::string name;
    std::int32_t tag = 0;
    std::int32_t designLeft = 0;
    std::int32_t designTop = 0;
};
