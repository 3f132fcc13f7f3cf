// A blink loop: the LED on PC7 toggles about twice a second.
#include <avr/io.h>
#define F_CPU 16000000UL
#include <util/delay.h>

int main(void) {
    DDRC |= _BV(PC7);
    for (;;) {
        PORTC ^= _BV(PC7);
        _delay_ms(250);
    }
}
