/*
 * Registers the component and describes margin as its one field; no fitting is done here.
 */
#include "platform/ui/FitToSafeArea.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace platform {

REGISTER_COMPONENT(FitToSafeArea);

void FitToSafeArea::Describe(FieldVisitor& v) {
    v.Field("margin", margin);
}

} // namespace platform
