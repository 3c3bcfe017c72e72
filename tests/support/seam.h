// A replaceable function of the library (a system call reached through a pointer, as
// the dialogs, the shell and the dpi are) set to a test's own for the life of the guard,
// and the previous one put back however the test leaves, a failed assertion included.
#pragma once

template <class TFunction>
class TSeam {
public:
    TSeam(TFunction& place, TFunction replacement) : Place(place), Previous(place) { Place = replacement; }
    ~TSeam() { Place = Previous; }
    TSeam(const TSeam&) = delete;
    TSeam& operator=(const TSeam&) = delete;

private:
    TFunction& Place;
    TFunction Previous;
};
