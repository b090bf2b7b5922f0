#include "platform/persistence/Collection.h"

TCollectionItem::TCollectionItem(TCollection* owningCollection) : collection(owningCollection) {}

TCollectionItem::~TCollectionItem() = default;

TPersistent* TCollectionItem::GetOwner() const { return collection; }

TCollection::TCollection(ItemFactory factory) : itemFactory(factory) {}

TCollection::~TCollection() = default;

std::string TCollection::ClassName() const { return "TCollection"; }

TCollectionItem* TCollection::Add() {
    items.push_back(itemFactory(this));
    return items.back().get();
}

void TCollection::Clear() { items.clear(); }

void TCollection::Assign(const TPersistent* source) {
    const auto* sourceList = dynamic_cast<const TCollection*>(source);
    if (!sourceList) {
        TPersistent::Assign(source);
        return;
    }
    if (sourceList == this) return;
    Clear();
    for (const auto& item : sourceList->items) Add()->Assign(item.get());
}
