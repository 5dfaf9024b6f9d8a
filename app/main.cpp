// The mealdesk program. The start-up object takes over once the front end is in place.
int main() { return 0; }
