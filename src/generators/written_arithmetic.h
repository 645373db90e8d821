#pragma once

// Adding and subtracting in columns, as a pupil writes it: how many columns
// carry (进位) or borrow (退位), which is what makes such a question hard.
// Whole numbers, not negative; a decimal counts in its last place (tenths).

inline int carries(long long a, long long b)
{
    int count = 0;
    for (int carry = 0; a > 0 || b > 0; a /= 10, b /= 10) {
        carry = a % 10 + b % 10 + carry >= 10 ? 1 : 0;
        count += carry;
    }
    return count;
}

// b taken from a, with b ≤ a.
inline int borrows(long long a, long long b)
{
    int count = 0;
    for (int borrow = 0; a > 0 || b > 0; a /= 10, b /= 10) {
        borrow = a % 10 - borrow < b % 10 ? 1 : 0;
        count += borrow;
    }
    return count;
}
