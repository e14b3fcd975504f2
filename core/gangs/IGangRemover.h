#pragma once

namespace KestruneCore {

template <typename T>
class Gang;

// Told by a gang when its last member has left it.
template <typename T>
class IGangRemover
{
public:
    virtual ~IGangRemover() = default;

    virtual void removeGang(Gang<T>* gang) = 0;
};

} // namespace KestruneCore
