#include "engine/core/Ref.h"

#include <cstdlib>
#include <cstring>

namespace {

// The table is never freed, and needs no constructor: referents may be made and die outside of main.
constinit uint32_t slotCount = 1, slotCapacity = 1, firstFreeSlot = 0;

}  // namespace

constinit Referent::Slot Referent::emptySlot{};
constinit Referent::Slot* Referent::slots = &emptySlot;

Referent::Referent() {
    if (firstFreeSlot != 0) {
        slot = firstFreeSlot;
        firstFreeSlot = slots[slot].nextFree;
    } else {
        if (slotCount == slotCapacity) GrowSlots();
        slot = slotCount++;
    }
    slots[slot].target = this;
}

Referent::~Referent() {
    slots[slot] = {nullptr, slots[slot].generation + 1, firstFreeSlot};
    firstFreeSlot = slot;
}

void Referent::ExpireRefs() {
    slots[slot].target = nullptr;
}

void Referent::GrowSlots() {
    slotCapacity *= 2;
    Slot* grown = new Slot[slotCapacity]();
    std::memcpy(grown, slots, slotCount * sizeof(Slot));
    if (slots != &emptySlot) delete[] slots;
    slots = grown;
}
