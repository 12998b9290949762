// The title files are left as they were copied until their conversion is built.
#include "titles/title_files.h"

namespace ver4conv {

Status ReadTitleFiles(ConversionContext&, TitleLines&) { return Status::Ok(); }

Status WriteHeadingFiles(ConversionContext&, const std::string&, const TitleLines&) {
  return Status::Ok();
}

}  // namespace ver4conv
