#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/persistence/Persistent.h"

class TCollection;

// One item of a TCollection; it belongs to exactly one collection, which creates and frees it.
class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return collection; }
    TPersistent* GetOwner() const override;

private:
    TCollection* collection;
};

// An ordered list that owns items of one item class. The item class is given as a factory, so
// that Add can make a new item of the right class without knowing it.
class TCollection : public TPersistent {
public:
    using ItemFactory = std::unique_ptr<TCollectionItem> (*)(TCollection* collection);

    explicit TCollection(ItemFactory itemFactory);
    ~TCollection() override;

    std::string ClassName() const override;

    // A new item of the item class, appended at the end.
    TCollectionItem* Add();
    void Clear();
    std::size_t Count() const { return items.size(); }
    TCollectionItem* Item(std::size_t index) const { return items[index].get(); }

    // The list copy: from another collection, every item of this one is freed, then one new item
    // per source item is appended and the source item assigned to it. Anything else (or nothing)
    // fails through TPersistent and leaves this list as it was.
    void Assign(const TPersistent* source) override;

private:
    ItemFactory itemFactory;
    std::vector<std::unique_ptr<TCollectionItem>> items;
};
