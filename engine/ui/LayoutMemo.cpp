#include "engine/ui/LayoutMemo.h"

namespace engine {

uint64_t LayoutMemo::s_Current = 0;
uint64_t LayoutMemo::s_Next = 0;

LayoutMemo::LayoutMemo() {
    if (s_Current != 0) return;
    m_Outer = true;
    s_Current = ++s_Next;
}

LayoutMemo::~LayoutMemo() {
    if (m_Outer) s_Current = 0;
}

}  // namespace engine
