// Conversions whose record layouts are not built yet. Each leaves its Ver4 file as it was copied,
// so that nothing is lost; the files that replace these stubs convert it.
#include "sequence/conversions.h"

namespace ver4conv {

Status ConvertX1(ConversionContext&) { return Status::Ok(); }

}  // namespace ver4conv
