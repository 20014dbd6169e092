/*
 * Compares requests field by field; with EXPECT_EQ a mismatch in one still reports the others.
 */
#pragma once

#include <gtest/gtest.h>

#include "request_file.h"

inline void ExpectSameRequest(const seal::Request& actual, const seal::Request& expected) {
    EXPECT_EQ(actual.identArq, expected.identArq);
    EXPECT_EQ(actual.texto, expected.texto);
    EXPECT_EQ(actual.tamanho, expected.tamanho);
}
