#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Lists the search needs at every node, taken from a pool and given back in reverse order (a
// TScratch holds one for its scope), so that once the first nodes have grown them no list
// allocates again.
template <class Item>
class TScratchPool {
public:
    std::vector<Item>& Take() {
        if (used == items.size()) items.push_back(std::make_unique<std::vector<Item>>());
        std::vector<Item>& list = *items[used++];
        list.clear();
        return list;
    }
    void Give() { --used; }

private:
    std::vector<std::unique_ptr<std::vector<Item>>> items;
    std::size_t used = 0;
};

template <class Item>
class TScratch {
public:
    explicit TScratch(TScratchPool<Item>& from) : pool(from), list(from.Take()) {}
    ~TScratch() { pool.Give(); }
    TScratch(const TScratch&) = delete;
    TScratch& operator=(const TScratch&) = delete;

private:
    TScratchPool<Item>& pool;

public:
    std::vector<Item>& list;
};
