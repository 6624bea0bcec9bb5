#include "foundation/FXClassRecord.h"

#include "foundation/FXClassTable.h"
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

FXObject* FXClassRecord::instantiate(const FXClassRecord* record)
{
    return record->factory ? record->factory() : nullptr;
}
