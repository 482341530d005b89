/*
 * Clears the count of created objects at shutdown, and raises pool sizes below one to one with a
 * warning.
 */
#include "foundation/ObjectPool.h"

#include "engine/base/Shutdown.h"

AT_SHUTDOWN {
    Tavrin::ObjectPools::createdObjects = 0;
}

int Tavrin::ObjectPools::AtLeastOne(int size, std::string_view what) {
    if (size >= 1) return size;
    Log::Warning(
        "[ObjectPool] Can't create an object pool with less than one as {0} ({1}) - Using at least 1 instance.", what,
        size);
    return 1;
}
