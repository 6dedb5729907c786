// Enhanced Edition rules: never on in the Saturn program; the arcade
// program's entry switches them on for "--enhanced".
#pragma once

namespace enhanced {
extern bool active;
// The arcade start-up is being fast-forwarded; nothing sets it before the arcade board exists.
extern bool quick_boot;
}
