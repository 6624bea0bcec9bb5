#include "foundation/FXClassRecord.h"

#include "foundation/FXClassTable.h"
#include "foundation/FXObject.h"
#include "foundation/startup.h"

namespace {

// Made by the first registration at start-up and released at exit; written
// only while the classes register, read afterwards. A memory shortage while it
// grows ends the process: no program can run with half its classes registered.
constinit FXClassTable* process_classes = nullptr;

void release_class_table()
{
    delete process_classes;
    process_classes = nullptr;
}

}

void FXClassRecord::registerClass(const FXClassRecord* record)
{
    if (!process_classes) {
        process_classes = new FXClassTable;
        register_exit_release("class table", release_class_table);
    }
    process_classes->insert(record);
}

const FXClassRecord* FXClassRecord::findByName(const char16_t* name)
{
    return process_classes ? process_classes->find(name) : nullptr;
}

bool FXClassRecord::derivesFrom(const FXClassRecord* record, const FXClassRecord* base)
{
    for (; record; record = record->base) {
        if (record == base)
            return true;
    }
    return false;
}

namespace {

// As FXObject::handleMessage ends every chain: through the dispatch table.
int toDefaultHandler(FXObject* receiver, FXObject* sender, FXSelector selector, void* data)
{
    return receiver->defaultHandler(sender, selector, data);
}

// What dispatch ends in when no map of the chain takes the selector.
constexpr FXMapEntry default_row { 0, 0xFFFFFFFF, &toDefaultHandler };

}

const FXMapEntry* FXClassRecord::findChainEntry(const FXClassRecord* record, FXSelector selector)
{
    for (; record; record = record->base) {
        if (const FXMapEntry* row = findMessageEntry(record, selector))
            return row;
    }
    return &default_row;
}

int FXDispatchCache::fillAndCall(const FXClassRecord* record, FXObject* receiver, FXObject* sender,
    FXSelector selector, void* data)
{
    Slot& slot = m_slots[index(selector)];
    slot.handler = FXClassRecord::findChainEntry(record, selector)->handler;
    slot.selector = selector;
    return slot.handler(receiver, sender, selector, data);
}

FXObject* FXClassRecord::instantiate(const FXClassRecord* record)
{
    return record->factory ? record->factory() : nullptr;
}
